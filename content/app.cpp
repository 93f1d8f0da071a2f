/*
 * Creates the one App on the first call to instance(); reset() destroys every window first and
 * then drops the App.
 */
#include "content/app.h"

#include "content/windows.h"

#include <memory>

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
    Windows::destroyAll();
    appInstance().reset();
}
