#pragma once

// The kinds under which the product's file table and a map's file list name the files the
// generator writes; the atlas program finds each file by its kind.

// The product's file table.
constexpr int kCatalogueFile = 8;
constexpr int kThumbnailArchive = 9;
constexpr int kPageThumbnailArchive = 10;
constexpr int kSignatureDescription = 11;
constexpr int kSignaturePictures = 12;
constexpr int kCategoryTable = 19;

// A map's file list.
constexpr int kStarterScene = 20;
constexpr int kDescriptionFile = 25;
constexpr int kLayerDescriptionFile = 26;
constexpr int kLegendFile = 27;
