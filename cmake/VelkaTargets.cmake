# Shared compile settings for every target of the project.
add_library(velka_options INTERFACE)
target_compile_options(velka_options INTERFACE -Wall -Wextra -Werror)
# GCC 12's flow-based diagnostics report std::string and std::optional internals as
# uninitialised or overlapping once inlining is on; they are known false positives there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velka_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized -Wno-restrict>)
endif()
target_include_directories(velka_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(velka_options INTERFACE
  GLM_FORCE_LEFT_HANDED GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
  VELKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VELKA_VERSION="${PROJECT_VERSION}")
if(VELKA_SANITIZE)
  target_compile_options(velka_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velka_options INTERFACE -fsanitize=address,undefined)
endif()

# velka_module(NAME SOURCES... DEPS...): one engine module library.
function(velka_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(velka_${name} STATIC ${M_SOURCES})
  target_link_libraries(velka_${name} PUBLIC velka_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# velka_test(NAME SOURCES... LIBS...): one GoogleTest executable, each case its own CTest test.
function(velka_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE velka_options ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "VELKA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# velka_game_folder(NAME SOURCES... DEPS...): one game folder's behaviours as library velka_game_<name>.
function(velka_game_folder name)
  cmake_parse_arguments(G "" "" "SOURCES;DEPS" ${ARGN})
  add_library(velka_game_${name} STATIC ${G_SOURCES})
  target_link_libraries(velka_game_${name} PUBLIC velka_options ${G_DEPS})
endfunction()
