zentra_fuzz(fuzz_pack SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_pack.cpp LIBS zentra_util
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_pack)
