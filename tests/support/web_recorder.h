#pragma once

#include "platform/shell.h"

#include <QStringList>
#include <QUrl>

// Stands in for the desktop's browser while it lives: records every address handed to it.
class WebRecorder
{
public:
    WebRecorder()
    {
        vxp::setWebOpener([this](const QUrl &url) {
            opened.append(url.toString());
            return opens;
        });
    }
    ~WebRecorder() { vxp::setWebOpener(nullptr); }
    WebRecorder(const WebRecorder &) = delete;
    WebRecorder &operator=(const WebRecorder &) = delete;

    QStringList opened;
    bool opens = true; // what the browser answers
};
