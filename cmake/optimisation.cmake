# How the game's own libraries are optimised. Without -ffast-math GCC keeps every
# floating-point operation and its order at any level, and the determinism test and the career
# replays check that nothing moved. The flags go on the engine, game and content libraries; the
# tests' own code keeps the plain build type's.
set(DD_LIBRARY_FLAGS "")
if(DD_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
endif()

# Loop and inlining work at -O3 is worth about a twentieth of a headless frame. At -O3 GCC 12
# warns of overlapping copies inside std::string's own code that cannot happen.
list(APPEND DD_LIBRARY_FLAGS $<$<CONFIG:RelWithDebInfo,Release>:-O3> -Wno-restrict)
