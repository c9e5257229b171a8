zentra_fuzz(fuzz_ini SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_ini.cpp LIBS zentra_rtl
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_ini)
