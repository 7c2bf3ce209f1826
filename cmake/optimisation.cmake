# How the game's own libraries are optimised. No step changes a result: without -ffast-math GCC
# keeps every floating-point operation and its order, and the determinism test and the career
# replays check that. The tests' own code keeps the plain build type's flags.
#
#   DD_LIBRARY_FLAGS        the content library (the scene and level builders)
#   DD_FRAME_LIBRARY_FLAGS  the engine and game libraries, which run every frame
#   dd_optimise_across_files(target)  the game and the frame-cost benchmarks
set(DD_LIBRARY_FLAGS "")
set(DD_FRAME_LIBRARY_FLAGS "")
function(dd_optimise_across_files target)
endfunction()
if(DD_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
endif()

# Loop and inlining work at -O3 is worth a few per cent of a headless frame. At -O3 GCC 12 warns
# of overlapping copies inside std::string's own code that cannot happen.
list(APPEND DD_LIBRARY_FLAGS $<$<CONFIG:RelWithDebInfo,Release>:-O3> -Wno-restrict)
set(DD_FRAME_LIBRARY_FLAGS ${DD_LIBRARY_FLAGS})

if(NOT DD_LTO)
    return()
endif()

# The engine and game libraries hold both their machine code and the compiler's intermediate
# form. The game and the frame-cost benchmarks are linked from the intermediate form, optimised
# across files: a frame's small calls from one file into another (a transform's cached pose, a
# wheel's state) are inlined, about a tenth of a headless car's cost. The tests link the machine
# code and stay quick to link. The level builders run once a scene and stay out of it, which
# keeps each optimised link to about a minute and a half of processor time.
set(CMAKE_AR ${CMAKE_CXX_COMPILER_AR})
set(CMAKE_RANLIB ${CMAKE_CXX_COMPILER_RANLIB})
list(APPEND DD_FRAME_LIBRARY_FLAGS -flto=auto -ffat-lto-objects)

# Without -fno-lto GCC optimises every link that meets the intermediate form, the tests' too.
# It goes only on the links that are not optimised: anywhere on a link's command line it also
# turns off the linker plugin that reads the intermediate form out of the libraries, and the
# optimised link then quietly takes the machine code.
add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:DD_OPTIMISED_LINK>>>:-fno-lto>)

# Each such link runs parallel jobs of its own: two at a time keep the machine from thrashing.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS optimised_links=2)

function(dd_optimise_across_files target)
    # The link optimises at the level it is given, and the build type gives it -O2.
    target_link_options(${target} PRIVATE -flto=auto $<$<CONFIG:RelWithDebInfo,Release>:-O3>)
    set_property(TARGET ${target} PROPERTY JOB_POOL_LINK optimised_links)
    set_property(TARGET ${target} PROPERTY DD_OPTIMISED_LINK ON)
endfunction()
