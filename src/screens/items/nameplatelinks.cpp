// nameplatelinks.cpp -- the name plates' title plate: a CTitlePlate made, faded, stepped, drawn and
// deleted through the handle the plate keeps
#include "screens/items/nameplatelinks.h"

#include "app/links.h"
#include "screens/titlematch/titleplate.h"

namespace {

// Fills the application links with captureless lambdas that hand the caller a CTitlePlate as an
// opaque handle. The handle owns the plate from TitlePlate_Create until TitlePlate_Delete.
CTitlePlate* Plate(void* handle) { return static_cast<CTitlePlate*>(handle); }

} // namespace

void NamePlate_FillLinks(AppLinks* l)
{
    l->TitlePlate_Create = [](int32_t title, int32_t kind, int32_t priority) -> void* {
        CTitlePlate* p = new CTitlePlate;
        p->Set(title, kind, priority, 1, 0);
        return p;
    };
    l->TitlePlate_Fade = [](void* h, int32_t in) {
        if (in != 0) {
            Plate(h)->FadeIn(0);
        } else {
            Plate(h)->FadeOut(0);
        }
    };
    l->TitlePlate_Update = [](void* h) { Plate(h)->Update(); };
    l->TitlePlate_Draw = [](void* h, float x, float y, float alpha, int32_t priority) {
        CTitlePlate* p = Plate(h);
        p->SetPriority(priority);
        p->SetPos(x, y, 1.0f, 1.0f);
        // Position and priority are stored even at zero alpha; just the drawing is left out, and
        // values above zero are not passed on to the plate.
        if (alpha > 0.0f) {
            p->Draw();
        }
    };
    l->TitlePlate_Delete = [](void* h) {
        // Release comes first because delete ends the object.
        Plate(h)->Release();
        delete Plate(h);
    };
}
