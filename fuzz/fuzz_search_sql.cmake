zentra_fuzz(fuzz_search_sql SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_search_sql.cpp LIBS zentra_controls
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_search_sql)
