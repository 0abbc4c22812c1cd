// The surface package "M.srf": the bytes of "pref.srf" followed by those of "M.jpg".
#pragma once

bool BuildSurfacePackage();
