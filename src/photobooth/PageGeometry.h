#pragma once
// Where everything goes on a photobooth page: the artwork around and
// between the shots, the grid of cells, each shot's target size, crop and
// copies. Plain geometry, so it runs on the composer's thread and in tests.
// Divisions truncate toward zero, as the page's integer pixels ask.

#include <wx/gdicmn.h>

#include <vector>

// Sizes of the artwork files that loaded; an empty size means absent.
struct ArtworkSizes
{
    wxSize background;
    wxSize footer;
    wxSize header;
    wxSize right;
    wxSize left;
    wxSize middle;
};

enum class ArtworkPiece
{
    Background,
    Footer,
    Header,
    Right,
    Left,
    Middle
};

// One copy of a piece of artwork: `source` (from the artwork's top-left
// corner) lands with its top-left corner at `dest`.
struct ArtworkCopy
{
    ArtworkPiece piece;
    wxRect source;
    wxPoint dest;
};

struct PageGrid
{
    int availW = 0;   // room left for the shots by the artwork
    int availH = 0;
    int top = 0;      // the grid's top-left corner
    int left = 0;
    int middleW = 0;  // width of one strip between columns
    int rows = 0;
    int cols = 0;
    int border = 0;   // pixels
    int cellW = 0;
    int cellH = 0;
    int boxW = 0;     // the largest picture a cell takes
    int boxH = 0;

    // False when artwork, settings or page leave no positive box.
    bool HasRoom() const;
};

struct PageLayout
{
    PageGrid grid;
    std::vector<ArtworkCopy> artwork;  // in drawing order
};

// widthMm is the page's width in millimetres (the border's scale).
PageLayout LayOutPage(int width, int height, double widthMm, const ArtworkSizes& artwork, int rows, int cols,
                      int borderInMM);

// The decode box for a shot: the box itself, or with crop-to-fit the
// smallest size with the shot's proportions that covers it. imageSize is
// the file's own size (empty when unknown: the box is kept); rotated
// shots have their sides exchanged first.
wxSize ShotTarget(const PageGrid& grid, wxSize imageSize, bool rotated, bool cropToFit);

// Shots are turned a quarter when asked to and the cells stand upright.
bool RotateShots(const PageGrid& grid, bool rotateToFitPaper);

// The centred part of a decoded shot that fits the box.
wxRect CropToBox(wxSize picture, const PageGrid& grid);

// Top-left corners of the copies of shot `index` (0-based) of `count`,
// the picture being `picture` large after any crop.
std::vector<wxPoint> ShotPositions(int index, int count, wxSize picture, const PageGrid& grid,
                                   bool repeatToFillEmptyCols);
