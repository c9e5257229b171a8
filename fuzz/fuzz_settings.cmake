zentra_fuzz(fuzz_settings SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_settings.cpp LIBS zentra_app
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_settings)
