// The program's icon: a calculator with a ruler, drawn for this program.
#pragma once

#include <QIcon>
#include <QPixmap>

// The icon's picture: 32 x 32 pixels in at most 16 colours, transparent around the drawing.
QPixmap ProgramIconPixmap();

// The same as an icon, for the windows and the task bar.
QIcon ProgramIcon();
