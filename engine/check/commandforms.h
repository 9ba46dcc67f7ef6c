// The argument forms of the commands that read argument cells: one letter
// per argument, so the check can count them and tell their kinds.
//   n  an integer (number, %var, !var or a named constant)
//   s  a string ("text" or $var)        x  either
//   p  a picture name                   b  a music name, or a number
//   e  an ambient sound (folder se)     f  a sound effect (folder se)
//   v  a voice                          a  a clip (NAME.avi)
//   m  a movie (movie\NAME, .mpg when it has no extension)
//   [  the arguments after it may be left out
//   *  any further arguments of any kind
// A command without a form is only checked for its name.
#pragma once
#include <string_view>

// The form of `keyword`, or null.
const char* CommandForm(std::string_view keyword);

// Commands whose picture argument depends on a selector: when argument
// `selector` has one of the values, argument `picture` names a picture.
struct SelectorPicture {
    const char* keyword;
    int selector;
    int values[4];
    int picture;
};
const SelectorPicture* SelectorPictures(int& count);
