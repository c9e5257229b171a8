zentra_fuzz(fuzz_rtf SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_rtf.cpp LIBS zentra_document
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_rtf RUNS 5000)
