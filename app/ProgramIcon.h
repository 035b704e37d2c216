// The program's icon: a calculator with a ruler, drawn for this program.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The icon's picture: 32 x 32 pixels in at most 16 colours, transparent around the drawing.
QPixmap ProgramIconPixmap();

// The picture at side x side device pixels: its pixels repeated at a whole multiple of 32,
// otherwise its pixels as squares rendered at that size with antialiasing, which is what
// rendering packaging/raviz.svg (the same grid as a vector picture) gives.
QImage ProgramIconPicture(int side);

// The same as an icon, for the windows and the task bar, made at each size when first asked.
QIcon ProgramIcon();
