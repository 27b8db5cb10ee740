#include "search/SearchInstances.h"

#include "platform/ui/Platform.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"

namespace vorka::search {

// Plain pointers: they must still read right at unload, whatever the order of static destruction.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

template <typename T>
void create(T*& global) {
    global = new T(ui::ownerWindow());
    T** reference = &global;
    // The owner window may take the dialog with it: the reference must not outlive it.
    QObject::connect(global, &QObject::destroyed, [reference] { *reference = nullptr; });
}

template <typename T>
void release(T*& global) {
    T* dialog = global;
    global = nullptr;
    delete dialog;
}

}  // namespace

void createSearchDialogs() {
    create(F_PesquisaGlobal);
    create(F_PesquisaGlobal2);
    create(F_PesquisaGlobal5);
    create(F_PesquisaGlobal5Report);
}

void releaseSearchDialogs() {
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
}

}  // namespace vorka::search
