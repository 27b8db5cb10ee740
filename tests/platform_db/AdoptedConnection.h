#pragma once

#include "platform/db/Database.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace vorka::test {

// A fresh database whose first connection the layer adopts as "Data_Base", as a host hands its
// connection over.
class QueryOnAdoptedConnection : public ::testing::Test {
protected:
    void SetUp() override {
        conn = db.connect();
        database.adoptHandle(conn);
    }
    TestDatabase db;
    PGconn* conn = nullptr;
    vorka::db::Database database{QStringLiteral("Data_Base")};
};

}  // namespace vorka::test
