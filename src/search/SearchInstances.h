#pragma once

namespace vorka::search {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The library-wide search dialogs, ready for any window of the ERP that runs inside the library.
// Each reference is cleared when its dialog goes, whoever destroys it.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

// At load: the four dialogs, hidden, owned by the library's owner window, in this order:
// F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report.
void createSearchDialogs();
// LibExit: the first three, in the same order, each reference cleared before its dialog goes.
// F_PesquisaGlobal5Report stays until the owner goes with the library.
void releaseSearchDialogs();

}  // namespace vorka::search
