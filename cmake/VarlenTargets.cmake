# Helpers shared by the source, test and benchmark folders.

# A static library that may still be empty while its folder fills.
function(varlen_static_library name)
  set(_sources ${ARGN})
  if(NOT _sources)
    set(_empty ${CMAKE_BINARY_DIR}/empty/${name}.cpp)
    file(WRITE ${_empty} "// no sources yet\n")
    set(_sources ${_empty})
  endif()
  add_library(${name} STATIC ${_sources})
endfunction()

# Every source file of a folder joins its library; new files need no edit here.
function(varlen_folder_library name folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
  varlen_static_library(${name} ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VARLEN_WARNINGS})
endfunction()

# varlen_add_test(NAME SOURCES... [GUI] [SANITIZE] [TSAN] [LIBS libs...])
#   GUI: the binary opens windows and runs under xvfb-run with its own main.
#   SANITIZE: also built and run in the sanitizer build.
#   TSAN: also built and run in the ThreadSanitizer build.
function(varlen_add_test name)
  cmake_parse_arguments(T "GUI;SANITIZE;TSAN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(VARLEN_SANITIZE AND NOT T_SANITIZE)
    return()
  endif()
  if(VARLEN_TSAN AND NOT T_TSAN)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${VARLEN_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE varlen_gui_test_support ${T_LIBS})
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-under-xvfb.sh $<TARGET_FILE:${name}>)
  else()
    target_link_libraries(${name} PRIVATE varlen_unit_test_support ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(_environment "VARLEN_CORPUS_DIR=${VARLEN_CORPUS_DIR};TZ=UTC")
  if(T_GUI)
    # GTK, fontconfig and dbus keep allocations until exit; only our own
    # code's leaks are of interest, and those the unit tests check.
    list(APPEND _environment "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(VARLEN_TSAN)
    # Any report fails the test.
    list(APPEND _environment
      "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${_environment}")
endfunction()
