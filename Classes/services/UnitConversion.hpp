#pragma once

namespace drel {

/// Points are design units of the window, pixels are screen pixels and dp density-independent
/// pixels. The ratios are read at every call, so they follow window resizes.
float convertPointToPixel(float value);
float convertPixelToPoint(float value);
float convertPointToDp(float value);
float convertDpToPoint(float value);
float convertDpToPixel(float value);
float convertPixelToDp(float value);

} // namespace drel
