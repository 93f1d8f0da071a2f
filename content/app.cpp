#include "content/app.h"

#include "main/form1.h"
#include "main/form2.h"
#include "platform/single_instance.h"
#include "viewers/frmSlide.h"
#include "viewers/txtForm.h"

namespace {
std::unique_ptr<App> &appInstance()
{
    static std::unique_ptr<App> app;
    return app;
}

// Referring to a window loads it: it is created and its load step runs.
template<typename Window> Window &loadWindow(Window *&slot)
{
    if (!slot) {
        slot = new Window;
        slot->Form_Load();
    }
    return *slot;
}

// Takes the window out of its slot and destroys it once the event loop has left its
// handlers, so that a window can be closed from inside one of its own handlers.
template<typename Window> void unloadWindow(Window *&slot)
{
    Window *form = slot;
    slot = nullptr;
    if (form) {
        form->hide();
        form->deleteLater();
    }
}

} // namespace

App &App::instance()
{
    if (!appInstance())
        appInstance().reset(new App);
    return *appInstance();
}

void App::reset()
{
    appInstance().reset();
}

App::~App()
{
    delete m_txtForm;
    delete m_frmSlide;
    delete m_form1;
    delete m_form2;
}

Form1 &App::form1()
{
    return loadWindow(m_form1);
}

void App::unloadForm1()
{
    unloadWindow(m_form1);
}

Form2 &App::form2()
{
    if (!m_form2)
        m_form2 = new Form2;
    return *m_form2;
}

void App::unloadForm2()
{
    if (m_form2)
        m_form2->prepareUnload();
    unloadWindow(m_form2);
}

void App::closeViewerWindows()
{
    // A window that is not open stays closed: it is not loaded in order to be closed.
    unloadFrmSlide();
    unloadTxtForm();
}

txtForm &App::txtform()
{
    return loadWindow(m_txtForm);
}

void App::unloadTxtForm()
{
    unloadWindow(m_txtForm);
}

frmSlide &App::frmslide()
{
    return loadWindow(m_frmSlide);
}

void App::unloadFrmSlide()
{
    unloadWindow(m_frmSlide);
}

bool App::anotherCopyIsRunning()
{
    if (!m_instanceLock)
        m_instanceLock = std::make_unique<vxp::SingleInstance>();
    return m_instanceLock->anotherIsRunning();
}
