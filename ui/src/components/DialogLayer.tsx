export const DIALOG_LAYER_ID = "dialog-layer";

/** Where dialogs appear, so that no card's opacity or clipping reaches them. */
export function DialogLayer() {
  return <div id={DIALOG_LAYER_ID} />;
}
