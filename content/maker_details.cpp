/*
 * Reads the maker's details and web addresses from the program's settings under the section
 * "Maker", each with a built-in default. It also opens web addresses in the desktop's browser.
 */
#include "content/maker_details.h"

#include "content/app.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

namespace {

const QString MakerSection = QStringLiteral("Maker");

QString makerSetting(const char *key, const QString &defaultValue)
{
    // AppTitle names the application for the settings store, and the key is taken as Latin-1 text.
    return vxp::getSetting(AppTitle, MakerSection, QLatin1String(key), defaultValue);
}

} // namespace

QString vxc::MakerName()
{
    return makerSetting("Name", QStringLiteral("Zentrel Software"));
}

QString vxc::MakerStreet()
{
    return makerSetting("Street", QStringLiteral("1420 Harbor Point Drive"));
}

QString vxc::MakerTownLine()
{
    return makerSetting("TownLine", QStringLiteral("Port Alden, MI 49507"));
}

QString vxc::MakerRightsNotice()
{
    return makerSetting("RightsNotice", QStringLiteral("1997-2001 All Rights Reserved"));
}

QString WebSiteAddress()
{
    return makerSetting("WebSiteAddress", QStringLiteral("www.zentrelsoftware.example"));
}

QString RegistrationPageAddress()
{
    // The default is built from the web site setting, so changing only that setting also moves the
    // registration page.
    return makerSetting("RegistrationPageAddress",
                        WebSiteAddress() + QStringLiteral("/register.htm"));
}

bool vxc::OpenWebPage(const QString &address)
{
    // The addresses are written the way people type them ("www.example.com"); the
    // desktop's handlers want a scheme.
    QString url = address.trimmed();
    if (!url.contains(QLatin1String("://")))
        url = QStringLiteral("http://") + url;
    return vxp::openWebAddress(url);
}
