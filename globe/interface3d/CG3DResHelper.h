#pragma once

class CG3DReslistInterface;
struct SG3DcomData;

// Drives the in-view interface by node name for callers that hold neither an interface
// object nor command records: the main widget and the engine's whiteboard controller.
// Every function fills a fresh record and sends its commands through gReslistInterface.
class CG3DResHelper
{
public:
    static bool SetInterface(CG3DReslistInterface *interface);

    static bool TestRollOver(int x, int y);
    static bool GetRolloverObject(int x, int y, SG3DcomData *data);
    static bool LeftMouseClick(SG3DcomData *data);
    static bool SearchChild(SG3DcomData *data);
    static bool Inside(SG3DcomData *data);

    // Text in the interface's 12 and 13 pixel fonts; nothing while the font is missing.
    static void DrawString(const char *text, int x, int y);
    static void DrawString10(const char *text, int x, int y);
    // The width in pixels DrawString gives the text; 0 while the font is missing.
    static int StringWidth(const char *text);

    // Both show an error box when the name is missing (or, switching on, not a knot).
    static void InterfaceActivateKnot(const char *name, bool on);
    static void InterfaceActivate(const char *name, bool on);
    static bool InterfaceSetVisible(const char *name, bool visible);

    static void InterfaceSetpos(const char *name, int x, int y, bool relative);
    static void InterfaceSetposX(const char *name, int x);
    static void InterfaceSetposY(const char *name, int y);
    static bool InterfaceSetGroupTransp(const char *name, float transparency);
    static bool InterfaceSetImageTransp(const char *name, float transparency);
    // Releases a latched button; the form with `click` = true clicks it as the pointer would.
    static void InterfaceSimulateClick(const char *name);
    static void InterfaceSimulateClick(const char *name, bool click);
    // x, y stay as they are when the name is missing.
    static void InterfaceGetpos(const char *name, int *x, int *y);
    static void InterfaceGetRelpos(const char *name, int *x, int *y);
    static bool InterfaceGetSize(const char *name, int *w, int *h);
    // Centres the child in a w x h area starting at its parent's position.
    static void InterfaceCenter(const char *name, int w, int h);
    static void InterfaceSetImageColor(const char *name, float *rgba);
    static void SetButton(const char *name, bool on);
    static void ClrButton(const char *name);
    static void SetColor(const char *colourName, float *rgba);
    // 0: turned, 1: no such name, 2: the node cannot be turned.
    static int RotateImage(const char *name, float degrees);
};

// The interface all functions of CG3DResHelper use; null until SetInterface.
extern CG3DReslistInterface *gReslistInterface;
