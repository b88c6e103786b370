# gb_layer_includes(TARGET LAYER...): gives TARGET an include folder that holds
# links to exactly the named source folders (src/<layer>), nothing else.
# "scene/object.h" then resolves only for targets that list "scene".
function(gb_layer_includes target)
  set(dir "${CMAKE_BINARY_DIR}/layer-include/${target}")
  file(MAKE_DIRECTORY "${dir}")
  foreach(layer IN LISTS ARGN)
    get_filename_component(parent "${dir}/${layer}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${dir}/${layer}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${layer}" "${dir}/${layer}" SYMBOLIC)
    endif()
  endforeach()
  # Links of layers no longer named go: a stale one would still resolve.
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*" "${dir}/*/*")
  foreach(rel IN LISTS entries)
    if(IS_SYMLINK "${dir}/${rel}" AND NOT rel IN_LIST ARGN)
      file(REMOVE "${dir}/${rel}")
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC "${dir}")
endfunction()

# gb_sources(VAR DIR...): every .cpp below the given source folders.
function(gb_sources var)
  set(out)
  foreach(d IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${d}/*.cpp")
    list(APPEND out ${found})
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

function(gb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
