# How the game's own libraries are optimised. Neither step changes a result: without
# -ffast-math GCC keeps every floating-point operation and its order, and the determinism test
# and the career replays check that. The flags go on the engine, game and content libraries
#; the tests' own code keeps the plain build type's.
set(DD_LIBRARY_FLAGS "")
function(dd_optimise_across_files target)
endfunction()
if(DD_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
endif()

# Loop and inlining work at -O3 is worth a few per cent of a headless frame. At -O3 GCC 12 warns
# of overlapping copies inside std::string's own code that cannot happen.
list(APPEND DD_LIBRARY_FLAGS $<$<CONFIG:RelWithDebInfo,Release>:-O3> -Wno-restrict)

if(NOT DD_LTO)
    return()
endif()

# The libraries hold both their machine code and the compiler's intermediate form. The game and
# the frame-cost benchmarks are linked from the intermediate form, optimised across files (about
# a tenth of a headless frame); the tests link the machine code and stay quick to link.
set(CMAKE_AR ${CMAKE_CXX_COMPILER_AR})
set(CMAKE_RANLIB ${CMAKE_CXX_COMPILER_RANLIB})
list(APPEND DD_LIBRARY_FLAGS -flto=auto -ffat-lto-objects)
# Without this GCC would optimise every link that meets the intermediate form, the tests' too.
add_link_options(-fno-lto)

# Each such link runs parallel jobs of its own: two at a time keep the machine from thrashing.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS optimised_links=2)

function(dd_optimise_across_files target)
    # The link optimises at the level it is given, and the build type gives it -O2.
    target_link_options(${target} PRIVATE -flto=auto $<$<CONFIG:RelWithDebInfo,Release>:-O3>)
    set_property(TARGET ${target} PROPERTY JOB_POOL_LINK optimised_links)
endfunction()
