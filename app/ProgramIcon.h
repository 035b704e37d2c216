// The program's icon: a calculator with a ruler, drawn for this program as the vector picture
// packaging/raviz.svg, and in the program as that picture rendered at each size the windows
// take.
#pragma once

#include <QIcon>
#include <QPixmap>

// The icon's picture at 32 x 32 pixels, transparent around the drawing.
QPixmap ProgramIconPixmap();

// The icon for the windows and the task bar: the rendering at 32 pixels times each scale
// factor desktops offer.
QIcon ProgramIcon();
