// The PostgreSQL server that every server test of a CTest run shares: "start FILE" before the
// first test (a fixture's set-up), "stop FILE" after the last.
#include <cstring>
#include <iostream>

#include "postgres_cluster.h"

int main(int argc, char** argv) {
    using powermix::server::testing::PostgresCluster;
    if (argc == 3 && std::strcmp(argv[1], "start") == 0) {
        return PostgresCluster::StartForRun(argv[2]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "stop") == 0) {
        PostgresCluster::StopForRun(argv[2]);
        return 0;
    }
    std::cerr << "usage: postgres_test_cluster start|stop FILE\n";
    return 2;
}
