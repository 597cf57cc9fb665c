#pragma once
// F12's pictures: the screen as the window shows it (a 4:3 true-colour PNG),
// saved under the next free name velmora-1.png, velmora-2.png, ... of the
// current folder. Both hosts save them; F12 belongs to the host and never
// reaches the program.

#include <string>

namespace velmora {

struct SavedPicture {
    bool saved = false;
    std::string name;    // the file written, or the one that could not be
    std::string problem; // why nothing was saved
};

// Makes and saves the picture. An existing file is never written over, nor
// one that appears while the name is taken; a picture that cannot be written
// whole leaves no file behind.
SavedPicture saveScreenPicture();

// What the host tells the user: "saved velmora-3.png", or
// "cannot save velmora-1.png: Permission denied". In English: the trace's
// line, whatever language the program speaks.
std::string savedPictureMessage(const SavedPicture& picture);
// The same in the program's language, for the title bar ("salvata
// velmora-3.png"); the reason of a failure is the system's.
std::string savedPictureTitleMessage(const SavedPicture& picture);

} // namespace velmora
