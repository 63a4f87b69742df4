import type { Operations } from "../../app/operations";
import type { Settings } from "../../bridge";

export type CardProps = {
  settings: Settings;
  operations: Operations;
};
