#pragma once

#include "editor/editor_environment.h"
#include "unit/model_params.h"

#include <memory>

class TfmAbout;
class TfmCopy;
class TfmIdSelect;
class TfmLockPassWord;
class TfmLockSetup;
class TfmMain;
class TfmNetwork;
class TfmProcess;
class TfmStoreName;
class TfmStoreRecall;
class TfmTest;

// Every form of the editor, each made once, in a fixed order, and kept until the end of the
// run. The main window comes first; the dialogs are its children and are hidden until used.
class EditorForms
{
public:
    EditorForms(const ModelParams& model, EditorEnvironment environment);
    ~EditorForms();
    EditorForms(const EditorForms&) = delete;
    EditorForms& operator=(const EditorForms&) = delete;

    TfmMain* fmMain = nullptr;
    TfmAbout* fmAbout = nullptr;
    TfmTest* fmTest = nullptr;
    TfmCopy* fmCopy = nullptr;
    TfmIdSelect* fmIdSelect = nullptr;
    TfmStoreName* fmStoreName = nullptr;
    TfmStoreRecall* fmStoreRecall = nullptr;
    TfmNetwork* fmNetwork = nullptr;
    TfmProcess* fmProcess = nullptr;
    TfmLockPassWord* fmLockPassWord = nullptr;
    TfmLockSetup* fmLockSetup = nullptr;

private:
    std::unique_ptr<TfmMain> main;
};
