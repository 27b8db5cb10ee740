// The library registers its contracts while it loads; a mistake there would surface as a load
// error through vorka_last_error().
#include "support/HostRun.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>

TEST(LibraryLoad, ContractsRegisterWithoutALoadError) {
    const QString path = QDir(vorka::test::buildBinDir()).filePath(QStringLiteral("libvorka_estornos.so"));
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using LastError = const char* (*)();
    auto lastError = reinterpret_cast<LastError>(dlsym(handle, "vorka_last_error"));
    ASSERT_NE(lastError, nullptr);
    EXPECT_STREQ(lastError(), "");
    using LibExit = void (*)();
    reinterpret_cast<LibExit>(dlsym(handle, "LibExit"))();
    EXPECT_EQ(dlclose(handle), 0);
}
