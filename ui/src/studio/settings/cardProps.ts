import type { Settings } from "../../model";
import type { Operations } from "../../state/operations";

export type CardProps = {
  settings: Settings;
  operations: Operations;
};
