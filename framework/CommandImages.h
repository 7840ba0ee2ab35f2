#pragma once

class ImageList;

// The picture numbers shared by the list frames' commands and the main form's toolbar.
namespace CommandImage {
constexpr int Print = 0;
constexpr int Add = 2;
constexpr int Edit = 3;
constexpr int Delete = 4;
constexpr int Undo = 6;
constexpr int Refresh = 11;
constexpr int Close = 12;
constexpr int VerifyButton = 13;
constexpr int Adjust = 15;
constexpr int Open = 19;
constexpr int Find = 21;
constexpr int Export = 22;
constexpr int Verify = 25;
constexpr int SelectOption = 26;
constexpr int UnVerify = 29;
constexpr int Count = 30;
} // namespace CommandImage

// Fills an empty image list with the command pictures 0 .. CommandImage::Count - 1; numbers
// that no command uses hold an empty picture.
void FillCommandImages(ImageList* images);
