#pragma once

#include "content/shared_state.h"

#include <QString>

#include <memory>
#include <stdexcept>

class Form1;
class Form2;
class frmSlide;
class txtForm;

namespace vxp {
class SingleInstance;
}

// A run-time error caught by a procedure's error trap.
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

// Owns the shared state and the one instance of each window. Referring to a window
// creates it and runs its load step; Unload destroys it.
class App
{
public:
    static App &instance();
    // Destroys every window and starts again with fresh shared state (tests).
    static void reset();

    SharedState S;

    Form1 &form1();
    bool isForm1Loaded() const { return m_form1 != nullptr; }
    void unloadForm1();

    Form2 &form2();
    bool isForm2Loaded() const { return m_form2 != nullptr; }
    void unloadForm2();

    // The text viewer and the slide show: referring to one loads it.
    txtForm &txtform();
    bool isTxtFormLoaded() const { return m_txtForm != nullptr; }
    void unloadTxtForm();
    frmSlide &frmslide();
    bool isFrmSlideLoaded() const { return m_frmSlide != nullptr; }
    void unloadFrmSlide();

    // Takes the single-instance lock for this run; true when another copy holds it.
    bool anotherCopyIsRunning();

    // Closes the slide show and the text viewer when they are open.
    void closeViewerWindows();

    ~App();

private:
    App() = default;
    Form1 *m_form1 = nullptr;
    Form2 *m_form2 = nullptr;
    txtForm *m_txtForm = nullptr;
    frmSlide *m_frmSlide = nullptr;
    std::unique_ptr<vxp::SingleInstance> m_instanceLock;
};

// The shared state of the program.
inline SharedState &S()
{
    return App::instance().S;
}

// The program's titles.
inline const QString AppTitle = QStringLiteral("The Vexora Compendra 2001");
inline const QString CatalogueTitle = QStringLiteral("The Vexora Compendra");
