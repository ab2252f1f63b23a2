set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Baked content does not depend on the preset, so all presets share one copy.
set(VELMORA_DATA_DIR ${PROJECT_SOURCE_DIR}/build/data)

# GCC 12 raises the last two wrongly, inside std::string and std::variant.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -Wno-maybe-uninitialized)

# The cache keeps its check for headers written while a compiler reads them: without it, an edit made during the
# long compile of a precompiled header stored the old header under the new one's hash, for every checkout after.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# velmora_sources(OUT DIR...): every C++ source below the given folders of the current directory.
function(velmora_sources out)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The software graphics driver loads LLVM at run time, and the leak checker, on this compiler, now and then takes a
# block of LLVM's dynamic thread-local storage for one with an older C library's header in front; it then crashes at
# exit while it scans that block. Linked from the start, the driver's LLVM has static thread-local storage.
set(software_graphics /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri/swrast_dri.so)
if(CMAKE_CXX_FLAGS_RELEASE MATCHES "-fsanitize=[a-z,]*address" AND EXISTS ${software_graphics})
    execute_process(COMMAND objdump -p ${software_graphics} OUTPUT_VARIABLE graphics_needs ERROR_QUIET)
    string(REGEX MATCH "libLLVM[-.0-9a-z]*[.]so[.0-9]*" graphics_llvm "${graphics_needs}")
    if(graphics_llvm AND EXISTS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/${graphics_llvm})
        add_link_options(LINKER:--push-state,--no-as-needed /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/${graphics_llvm}
                         LINKER:--pop-state)
    endif()
endif()
