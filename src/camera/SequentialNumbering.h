#pragma once
// Whether downloaded files get a running counter in their names. A global of
// the naming code (it is read while naming files on the camera's thread);
// the main window loads and saves it with its preferences.

extern bool gs_sequentialFileNumbering;
