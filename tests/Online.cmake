target_link_libraries(game_tests PRIVATE PkgConfig::Httplib)
target_link_libraries(engine_tests PRIVATE PkgConfig::Httplib)

velmora_sources(sources backend)
velmora_tests(backend_tests SOURCES ${sources} LIBRARIES backend PkgConfig::Httplib)

# The game and the driver as a library for a real Java machine, which cannot load code built with the sanitizers.
if(NOT CMAKE_CXX_FLAGS_RELEASE MATCHES "-fsanitize")
    include(UseJava)
    add_library(jvm_test SHARED host/JvmTest.cpp ${PROJECT_SOURCE_DIR}/engine/platform/Launch.cpp)
    target_link_libraries(jvm_test PRIVATE game driver)
    target_precompile_headers(jvm_test PRIVATE <engine/Engine.h>)
    add_jar(jvm-test SOURCES host/JvmTest.java INCLUDE_JARS velmora-host OUTPUT_DIR ${PROJECT_BINARY_DIR})
    add_dependencies(jvm_test jvm-test velmora-backend content)
    add_test(NAME host.EveryCallAndCallbackUnderCheckJni
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/run-jvm-test ${PROJECT_BINARY_DIR} ${VELMORA_DATA_DIR})
    set_tests_properties(host.EveryCallAndCallbackUnderCheckJni PROPERTIES TIMEOUT 300 LABELS host)
    add_test(NAME host.ASignalEndsTheGameBeforeTheMachine
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/end-on-a-signal ${PROJECT_BINARY_DIR} ${VELMORA_DATA_DIR})
    set_tests_properties(host.ASignalEndsTheGameBeforeTheMachine PROPERTIES TIMEOUT 300 LABELS host)
endif()
