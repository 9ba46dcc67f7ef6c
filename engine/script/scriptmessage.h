// The script engine's message boxes. Texts and titles are UTF-8; script
// text put into them is converted from CP932 with FromScript.
#pragma once
#include <string>
#include <string_view>

constexpr const char* kTitleDebug = "デバッグ";
constexpr const char* kTitleError = "エラー";
constexpr const char* kTitleScriptError = "スクリプトエラー";
constexpr const char* kTitleZeroDivide = "ゼロ除算エラー";
constexpr const char* kTitleSyntax = "文法エラー";
constexpr const char* kTitleMacro = "マクロ名設定エラー";
constexpr const char* kTitleToken = "トークン取得エラー";
constexpr const char* kTitleString = "文字列取得エラー";

// Shows a modal box with an OK button; the script goes on afterwards.
void ScriptMessage(std::string_view titleUtf8, std::string_view textUtf8);

// CP932 script text -> UTF-8 for a message.
std::string FromScript(std::string_view cp932);
