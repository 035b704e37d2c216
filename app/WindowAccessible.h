// What assistive tools see of the main window itself: a frame named by its title.
#pragma once

// Makes the window's accessible interface known to Qt; runs once, however often called.
void InstallWindowAccessibility();
