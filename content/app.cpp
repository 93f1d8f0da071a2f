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
    if (!m_form1) {
        m_form1 = new Form1;
        m_form1->Form_Load();
    }
    return *m_form1;
}

void App::unloadForm1()
{
    Form1 *form = m_form1;
    m_form1 = nullptr;
    if (form) {
        form->hide();
        form->deleteLater();
    }
}

Form2 &App::form2()
{
    if (!m_form2)
        m_form2 = new Form2;
    return *m_form2;
}

void App::unloadForm2()
{
    Form2 *form = m_form2;
    m_form2 = nullptr;
    if (form) {
        form->prepareUnload();
        form->hide();
        form->deleteLater();
    }
}

void App::closeViewerWindows()
{
    // A window that is not open stays closed: it is not loaded in order to be closed.
    if (m_frmSlide)
        unloadFrmSlide();
    if (m_txtForm)
        unloadTxtForm();
}

// Windows are destroyed once the event loop has left their handlers, so that a window
// can be closed from inside one of its own handlers.
txtForm &App::txtform()
{
    if (!m_txtForm) {
        m_txtForm = new txtForm;
        m_txtForm->Form_Load();
    }
    return *m_txtForm;
}

void App::unloadTxtForm()
{
    txtForm *form = m_txtForm;
    m_txtForm = nullptr;
    if (form) {
        form->hide();
        form->deleteLater();
    }
}

frmSlide &App::frmslide()
{
    if (!m_frmSlide) {
        m_frmSlide = new frmSlide;
        m_frmSlide->Form_Load();
    }
    return *m_frmSlide;
}

void App::unloadFrmSlide()
{
    frmSlide *form = m_frmSlide;
    m_frmSlide = nullptr;
    if (form) {
        form->hide();
        form->deleteLater();
    }
}

bool App::anotherCopyIsRunning()
{
    if (!m_instanceLock)
        m_instanceLock = std::make_unique<vxp::SingleInstance>();
    return m_instanceLock->anotherIsRunning();
}
