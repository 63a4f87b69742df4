export type * from "./api";
export type * from "./moduleRecords";
export type * from "./records";
