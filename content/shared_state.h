#pragma once

#include "content/photo_files.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The values every window and procedure of the program shares. Lists that the program
// indexes from 1 keep an unused entry 0, so PhotoFiles.at(i) is photo i.
struct SharedState
{
    // Content roots, decided at start-up.
    QString DiscRoot;
    QString PhotoRoot;
    QString DriveLetters = QStringLiteral("DEFGHIJKLMNOPQRSTUVWXYZ");
    int16_t LoopIndex = 0;

    // The photo list: entries 1..PhotoCount, then one empty entry.
    PhotoFileList PhotoFiles;
    QStringList PhotoNumbers {QString(), QStringLiteral("1")};
    int16_t PhotoCount = 0;
    int16_t PhotoIndex = 0;
    QString PrevPhotoCode;
    int16_t PhotoDirPos = 0;

    // The selection and the photo on screen.
    QString YearCode;
    int16_t ShownPhotoIndex = 0;
    QString CurrentPhotoPath;
    bool SkipFirstMatch = false;
    bool LastStepForward = false;
    bool LastStepBack = false;
    bool ShowFileNames = false;
    int16_t CurrentYearButton = 0;
    int16_t NextYearButton = 0;
    bool YearShown = false;
    bool FirstClickPending = false;

    // Failures and messages.
    QString ErrorCode;
    QString MessageText;
    QString MessageResult;
    int MsgAnswer = 0;

    // Sound, texts, overlays.
    QString SoundFile;
    QString TextFile;
    QString TextTitle;
    QString MouseButton;

    // Slide show.
    bool SlideFromMain = false;
    bool SlideResyncPending = false;
    bool SlidePlayStarted = false;
    int32_t SlideInterval = 0;

    // The window that owns the program's help.
    uint32_t HelpHwnd = 0;

    // Taskbar.
    QString TrayClass;
    quintptr TrayHwnd = 0;
    int TrayResult = 0;

    // Movies and copies.
    QString MovieDir;
    QStringList MovieFiles {QString(), QString()};
    int16_t MovieCount = 0;
    bool CopyPhotos = false;
    bool CopyBusy = false;
    bool CopyDeclined = false;
    double CopyBytesLeft = 0;
    QString SourceFile;
    QString TargetFile;
};
