#!/usr/bin/env bash
# Each layer includes only the layers below it: engine/ nothing of game/ or content/, game/
# nothing of content/, and no engine folder the engine's own top, engine/app. Third-party headers stay inside their own engine folders.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
status=0

check() { # folder, pattern, message
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "$2" "$1" 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$3:"
        echo "$hits"
        status=1
    fi
}

check engine '#include[[:space:]]*[<"](game|content)/' "engine/ includes game/ or content/"
check game '#include[[:space:]]*[<"]content/' "game/ includes content/"
# Inside the engine, engine/app (command line, drivers, report, the standard installation) is
# the top: no other engine folder includes it.
for dir in engine/*/; do
    [ "$dir" = engine/app/ ] && continue
    check "$dir" '#include[[:space:]]*[<"]engine/app/' "${dir%/} includes engine/app/"
done
for dir in game content app; do
    check "$dir" '#include[[:space:]]*<(btBulletDynamicsCommon|bullet/|BulletCollision|BulletDynamics|LinearMath|SDL|AL/|epoxy|EGL|GL/|Recast|Detour|sqlite3|curl/)' \
        "$dir/ reaches a third-party library the engine wraps"
done

[ $status -eq 0 ] && echo "layering ok"
exit $status
