# The C++ files under a folder, as a list in `variable`.
function(quillo_sources variable folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A room is a folder built as one library. Its include path holds a link to that folder alone, so
# that including from a room which is not on the link line fails to compile.
# The subfolders named after EXCEPT, a list, are built apart.
function(quillo_room folder)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "EXCEPT" "")
  get_filename_component(name ${folder} NAME)
  set(door "${PROJECT_BINARY_DIR}/rooms/${name}")
  file(MAKE_DIRECTORY ${door})
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${door}/${name}" SYMBOLIC)

  quillo_sources(sources ${folder})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(apart IN LISTS room_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}/${apart}/")
  endforeach()
  add_library(quillo_${name} STATIC ${sources})
  add_library(quillo::${name} ALIAS quillo_${name})
  target_include_directories(quillo_${name} PUBLIC ${door})
  target_link_libraries(quillo_${name} ${room_UNPARSED_ARGUMENTS})
endfunction()
