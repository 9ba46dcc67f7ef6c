// The argument forms of the commands that read argument cells: one letter
// per argument, so the check can count them and tell their kinds.
//   n  an integer (number, %var, !var or a named constant)
//   s  a string ("text" or $var)        x  either
//   _  an argument the engine passes over: anything
//   p  a picture name                   o  a picture name, or 0 for none
//   k  a rule picture (NAME.msk)        b  a music name, or a number
//   e  an ambient sound (folder se)     f  a sound effect (folder se)
//   v  a voice                          a  a clip (NAME.avi)
//   m  a movie (movie\NAME, .mpg when it has no extension)
//   [  the arguments after it may be left out
//   *  any further arguments of any kind
// A command without a form is only checked for its name.
#pragma once
#include <string_view>

// The form of `keyword` whatever its arguments say, or null.
const char* CommandForm(std::string_view keyword);

// Commands whose form depends on the value of one argument (wnd's
// selector, ef's kind): the index of that argument, or -1.
int SelectorArgument(std::string_view keyword);
// The form for that value, or null when the command does nothing with it.
const char* SelectedForm(std::string_view keyword, int value);
