#pragma once

#include <QString>

namespace vxc {

// The maker's details: settings of the program (application title, section "Maker"),
// with the maker's own values as defaults.
QString MakerName();
QString MakerStreet();
QString MakerTownLine();
QString MakerRightsNotice(); // the years and rights statement after the copyright sign

} // namespace vxc

QString WebSiteAddress(); // the maker's web site, as written (no scheme needed)
QString RegistrationPageAddress(); // the web site followed by "/register.htm"

namespace vxc {

// Opens a web address in the desktop's browser. An address without a scheme is taken as
// an http address. False when no handler opened it.
bool OpenWebPage(const QString &address);

} // namespace vxc
