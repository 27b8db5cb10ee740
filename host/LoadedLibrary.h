#pragma once

#include "vorka_estornos.h"

#include <QString>
#include <memory>

// The library as a host loads it: dlopen, then each export it calls found by name. The holder
// releases the library (LibExit) and unloads it (dlclose) when it goes, whatever happened in
// between; a host that wants LibExit's own failure reported calls exit() first.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const QString& path);  // HostError when it cannot load or lacks an export
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Raises the library's message when its last call failed.
    void check(const char* call) const;
    // LibExit now, its failure raised; the library stays loaded until the holder goes.
    void exit();

    decltype(&DBSync) dbSync = nullptr;
    decltype(&vorka_last_error) lastError = nullptr;
    decltype(&vorka_connection_parameters) parameters = nullptr;
    decltype(&vorka_active_language) language = nullptr;
    decltype(&vorka_export_report) exportReport = nullptr;
    decltype(&vorka_report_list) reportList = nullptr;
    decltype(&Ex_F_REstornoConsumoProprio) openWindow = nullptr;
    decltype(&vorka_raise_error) raiseError = nullptr;
    decltype(&vorka_raise_accounting) raiseAccounting = nullptr;
    decltype(&vorka_search_report) searchReport = nullptr;
    decltype(&vorka_search_field) searchField = nullptr;
    decltype(&vorka_write_wsdl) writeWsdl = nullptr;
    decltype(&vorka_open_archive) openArchive = nullptr;

private:
    struct Unload {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Unload> handle_;
    decltype(&LibExit) libExit_ = nullptr;
    bool exited_ = false;
};
