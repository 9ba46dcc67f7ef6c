// The installer copies itself and setup.ini to a private temporary folder
// and runs from there, so the disc can be changed while it runs.
#pragma once
#include <string>
#include <vector>

// 0 copied; 1 the copy failed, 2 the attributes could not be changed, 4 an
// old copy could not be deleted.
int CopyForRelaunch(const std::string& source, const std::string& target, bool executable);

// Copies and hands over to the copy with "H_Disk", the folder it came from
// and `extra` arguments. Returns only on failure, with the result of
// CopyForRelaunch or 3 when the copy cannot be started.
int Relaunch(const std::string& program, const std::vector<std::string>& extra);

// The message for a relaunch result.
const char* RelaunchMessage(int result);
