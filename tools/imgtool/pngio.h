// PNG files through libpng, as 32-bit BGRA pictures.
#pragma once
#include <string>

#include "tools/common/picwriter.h"

bool ReadPng(const std::string& path, BgraPicture& out, std::string& error);
bool WritePng(const std::string& path, const BgraPicture& picture, std::string& error);
