#pragma once

#include <QStringList>

namespace demo {

class OutputTree;

// The sound effects that are written IMA ADPCM encoded; all others are 16-bit PCM.
QStringList adpcmSoundFiles();

void writeSounds(OutputTree &disc); // wav/
void writeMovies(OutputTree &disc); // movies/
void writeCodecInstaller(OutputTree &disc); // IndeoVideo/iv5play.exe
// passby.wav, Vexora2001.HLP and Vexora2001.scr in the program folder
void writeProgramFiles(OutputTree &program);

} // namespace demo
