#pragma once
// A column of a list form's grid: its heading and its width.

namespace homemeds {

struct ListColumn {
    const char* heading;
    int width; // twips
};

} // namespace homemeds
