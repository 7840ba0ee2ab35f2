# A layer is an object library over some source folders. Its include root holds links to those
# folders alone, and a layer sees only its own root and the roots of the layers it links: an
# include that climbs to a layer above is not found, and the build fails. SHARED makes it a
# library of its own; HEADERS names targets whose headers it sees without linking them.
function(riviru_layer target)
  cmake_parse_arguments(LAYER "SHARED" "" "FOLDERS;LINK;HEADERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(sources)
  foreach(folder IN LISTS LAYER_FOLDERS)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h
      ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  if(LAYER_SHARED)
    add_library(${target} SHARED ${sources})
  else()
    add_library(${target} OBJECT ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_LINK})
  foreach(other IN LISTS LAYER_HEADERS)
    target_include_directories(${target} PRIVATE
      $<TARGET_PROPERTY:${other},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  riviru_precompile(${target})
endfunction()

# A shared library made of whole layers. Object libraries put every object of each layer in
# it, whether the library itself calls it or not, since its users (tests, the host) may reach
# any of them; its users see the layers' headers but link none of their objects again.
function(riviru_layered_library target)
  add_library(${target} SHARED)
  target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()
