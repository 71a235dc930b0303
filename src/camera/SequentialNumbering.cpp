/*
 * Defines the global numbering switch, which is on at start.
 */
#include "camera/SequentialNumbering.h"

bool gs_sequentialFileNumbering = true;
