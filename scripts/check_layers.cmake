# What the layer check (check_layers.py) reads of a build besides the compiler's dependency files.
#
# CMake's file API answers at a configuration only the questions asked before it began: this asks for the code
# model at the next one, and scripts/test.sh asks before the first.
file(WRITE ${CMAKE_BINARY_DIR}/.cmake/api/v1/query/client-tarsel/codemodel-v2 "")

# A library has no link line of its own, and a program that links it has its own items besides. So each library
# of the folders added so far gets a consumer that is never built, "layerprobe.<library>": CMake computes its link
# line all the same, and that line holds everything the library hands a program, whichever command put it there.
function(tarsel_layer_probes)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layerprobe.cpp)
    file(WRITE ${source} "int main() { return 0; }\n")
    set(folders ${CMAKE_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${children})
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
                add_executable(layerprobe.${target} EXCLUDE_FROM_ALL ${source})
                set_target_properties(layerprobe.${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
                target_link_libraries(layerprobe.${target} PRIVATE ${target})
            endif()
        endforeach()
    endwhile()
endfunction()
