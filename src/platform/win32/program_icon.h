#pragma once
// The program's icon, resource 101 of both Windows programs, for their window classes.

#include <windows.h>

// Sets the class's big and small icons from the resource of the class's instance, each at the
// system's size for it; null where the program carries no such resource.
void setProgramIcons(WNDCLASSEXW& windowClass);
