#pragma once
// MINIMAL SEAM: the process-wide match settings the tables read. The start-up and scene-flow class
// replaces this header.
class GameManager {
public:
    // The Christmas presentation is on.
    static inline bool isNoelEvent = false;
    // Stands for "the localisation's current language is Chinese" until the localisation exists.
    static inline bool isChineseLanguage = false;
    static bool IsChina() { return isChineseLanguage; }
};
