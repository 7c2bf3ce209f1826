// Dust Drift: the game's executable.

#include "content/register_content.h"
#include "engine/app/app.h"

// Hands the engine the content registration function and the opening scene; its result becomes the
// exit status.
int main(int argc, char** argv) {
    engine::AppSetup setup;
    setup.register_content = content::register_content;
    setup.first_scene = content::first_scene();
    return engine::run_app(argc, argv, setup);
}
