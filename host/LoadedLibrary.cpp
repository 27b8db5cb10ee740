/*
 * Loads the shared library and resolves its exports in the constructor, so a missing one is
 * reported before the host has called anything. Calls then go through the member pointers, and
 * check() turns the library's last message into a HostError. At the end LibExit runs before the
 * library is unloaded.
 */
#include "LoadedLibrary.h"

#include "HostSession.h"

#include <dlfcn.h>

#include <string>

namespace {

// The caller passes the type of the header's declaration, so the pointer follows the header's
// signature; dlsym itself checks the name alone.
template <typename Function>
Function symbol(void* handle, const char* name) {
    void* address = dlsym(handle, name);
    if (!address) throw HostError(std::string("the library has no export ") + name);
    return reinterpret_cast<Function>(address);
}

}  // namespace

void LoadedLibrary::Unload::operator()(void* handle) const { dlclose(handle); }

LoadedLibrary::LoadedLibrary(const QString& path) {
    // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps the
    // library's symbols from serving libraries loaded afterwards.
    handle_.reset(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL));
    if (!handle_) throw HostError(std::string("cannot load the library: ") + dlerror());
    void* handle = handle_.get();
    // If a lookup throws, handle_ is already built and unloads the library, but the destructor
    // body does not run, so LibExit is not called.
    dbSync = symbol<decltype(&DBSync)>(handle, "DBSync");
    libExit_ = symbol<decltype(&LibExit)>(handle, "LibExit");
    lastError = symbol<decltype(&vorka_last_error)>(handle, "vorka_last_error");
    parameters = symbol<decltype(&vorka_connection_parameters)>(handle, "vorka_connection_parameters");
    language = symbol<decltype(&vorka_active_language)>(handle, "vorka_active_language");
    exportReport = symbol<decltype(&vorka_export_report)>(handle, "vorka_export_report");
    reportList = symbol<decltype(&vorka_report_list)>(handle, "vorka_report_list");
    openWindow = symbol<decltype(&Ex_F_REstornoConsumoProprio)>(handle, "Ex_F_REstornoConsumoProprio");
    raiseError = symbol<decltype(&vorka_raise_error)>(handle, "vorka_raise_error");
    raiseAccounting = symbol<decltype(&vorka_raise_accounting)>(handle, "vorka_raise_accounting");
    openArchive = symbol<decltype(&vorka_open_archive)>(handle, "vorka_open_archive");
    searchReport = symbol<decltype(&vorka_search_report)>(handle, "vorka_search_report");
    searchField = symbol<decltype(&vorka_search_field)>(handle, "vorka_search_field");
    writeWsdl = symbol<decltype(&vorka_write_wsdl)>(handle, "vorka_write_wsdl");
}

LoadedLibrary::~LoadedLibrary() {
    // Members are destroyed after this body, so the code is still loaded when LibExit runs.
    if (!exited_ && libExit_) libExit_();
}

// An empty message means success. Call it right after the call it names, before another one can
// change the message.
void LoadedLibrary::check(const char* call) const {
    const QString message = QString::fromUtf8(lastError());
    if (!message.isEmpty()) throw HostError(QStringLiteral("%1 failed: %2").arg(call, message).toStdString());
}

void LoadedLibrary::exit() {
    // Set before the call, so that a failure thrown by check() does not lead the destructor to
    // call LibExit again.
    exited_ = true;
    libExit_();
    check("LibExit");
}
