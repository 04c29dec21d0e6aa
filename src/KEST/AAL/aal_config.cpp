// The path tables: which components carry a signal from an input to the outputs, and the
// order they are configured, started and stopped in.
#include "src/KEST/AAL/aal.h"

extern "C" {

AAL_PATH_TABLE video_analog = {"AVDC", "WINDOW0", ":", "AVDC", "DISP", "end"};
AAL_PATH_TABLE video_analog_list = {"AVDC", "WINDOW0", "end"};
AAL_PATH_TABLE video_analog_pip = {"AVDC", "WINDOW1", "end"};
AAL_PATH_TABLE video_analog_pip_list = {"AVDC", "end"};
AAL_PATH_TABLE pg_analog = {"IMAGE", "WINDOW0", "end"};
AAL_PATH_TABLE pg_analog_list = {"IMAGE", "end"};
AAL_PATH_TABLE video_hdmi = {"HDMI_INPUT", "WINDOW0", "end"};
AAL_PATH_TABLE video_hdmi_list = {"HDMI_INPUT", "WINDOW0", "end"};
AAL_PATH_TABLE video_hdmi_pip = {"HDMI_INPUT", "WINDOW1", "end"};
AAL_PATH_TABLE video_hdmi_pip_list = {"HDMI_INPUT", "end"};
AAL_PATH_TABLE video_hdmi_3d = {"HDMI_INPUT", "WINDOW0", ":", "HDMI_SEC_INPUT", "WINDOW1", "end"};
AAL_PATH_TABLE video_hdmi_3d_list = {"HDMI_INPUT", "end"};
AAL_PATH_TABLE video_analogRF = {"FE", "AVDC", "WINDOW0", ":", "AVDC", "DISP", "end"};
AAL_PATH_TABLE video_analogRF_list = {"FE", "AVDC", "WINDOW0", "end"};
AAL_PATH_TABLE video_analogRF_pip = {"FE", "AVDC", "WINDOW1", "end"};
AAL_PATH_TABLE video_analogRF_pip_list = {"FE", "AVDC", "end"};
AAL_PATH_TABLE video_digitalRF = {"FE", ":", "STC", "VDC", "WINDOW0", ":", "VDC", "DISP", "end"};
AAL_PATH_TABLE video_digitalRF_list = {"FE", "PB0", "PID_VIDEO", "PID_PCR", "VDC", "STC", "WINDOW0", "end"};
AAL_PATH_TABLE video_digitalRF_pvr = {"FE", "TSPI", ":", "TSPF_PIDVID", "SI_PVR_VIDEO_RECORD", ":", "TSPF_PIDPCR", "STC", "VDC", ":", "SI_PVR_VIDEO_PLAY", "VDC", "OVL0", "end"};
AAL_PATH_TABLE video_digitalRF_pvr_list = {"FE", "TSPF_PIDVID", "SI_PVR_VIDEO_RECORD", "VDC", "SI_PVR_VIDEO_PLAY", "STC", "end"};
AAL_PATH_TABLE video_digitalRF_pip = {"FE", ":", "STC", "VDC1", "WINDOW1", ":", "end"};
AAL_PATH_TABLE video_digitalRF_pip_list = {"FE", "PB0", "PID_VIDEO", "PID_PCR", "VDC1", "STC", "end"};
AAL_PATH_TABLE video_digitalRF1 = {"FE1", ":", "STC", "VDC", "WINDOW0", ":", "VDC", "DISP", "end"};
AAL_PATH_TABLE video_digitalRF1_list = {"FE1", "PB1", "PID_VIDEO1", "PID_PCR1", "VDC", "STC", "WINDOW0", "end"};
AAL_PATH_TABLE video_digitalRF1_pvr = {"FE1", "TSPI", ":", "TSPF_PIDVID", "SI_PVR_VIDEO_RECORD", ":", "TSPF_PIDPCR", "STC", "VDC", ":", "SI_PVR_VIDEO_PLAY", "VDC", "OVL0", "end"};
AAL_PATH_TABLE video_digitalRF1_pvr_list = {"FE1", "TSPF_PIDVID", "SI_PVR_VIDEO_RECORD", "VDC", "SI_PVR_VIDEO_PLAY", "STC", "end"};
AAL_PATH_TABLE video_digitalRF1_pip = {"FE1", ":", "STC", "VDC1", "WINDOW1", ":", "end"};
AAL_PATH_TABLE video_digitalRF1_pip_list = {"FE1", "PB1", "PID_VIDEO1", "PID_PCR1", "VDC1", "STC", "end"};
AAL_PATH_TABLE video_ext = {"VDC", "WINDOW0", ":", "VDC", "DISP", "end"};
AAL_PATH_TABLE video_ext_list = {"VDC", "end"};
AAL_PATH_TABLE video_usb = {"VDC", "WINDOW0", ":", "VDC", "DISP", "end"};
AAL_PATH_TABLE video_usb_list = {"VDC", "end"};
AAL_PATH_TABLE video_null = {"end"};
AAL_PATH_TABLE video_null_list = {"end"};
AAL_PATH_TABLE video_destination_main = {"WINDOW0", "DISP", "end"};
AAL_PATH_TABLE video_destination_main_list = {"WINDOW0", "DISP", "end"};
AAL_PATH_TABLE video_destination_pip = {"WINDOW1", "DISP", "end"};
AAL_PATH_TABLE video_destination_pip_list = {"WINDOW1", "DISP", "end"};
AAL_PATH_TABLE video_destination_secondary = {"WINDOW2", "DISP1", "end"};
AAL_PATH_TABLE video_destination_secondary_list = {"WINDOW2", "DISP1", "end"};
AAL_PATH_TABLE audio_analog = {"AADC", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "AADC", "OUTPUT_SPDIF", ":", "AADC", "OUTPUT_ARC", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_analog_list = {"AADC", "ADV", "none", "MIXER", "EQUALIZER", "AUDIO_PLAYBACK_HOST", "end"};
AAL_PATH_TABLE audio_HDMI_PCM = {"HDMI_INPUT", "ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "STC", "ADC_SPK", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "ADC_SPK", "OUTPUT_SPDIF", ":", "ADC_SPK", "OUTPUT_ARC", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_HDMI_PCM_list = {"ADC_SPK", "STC", "MIXER", "ADV", "none", "EQUALIZER", "AUDIO_PLAYBACK_HOST", "end"};
AAL_PATH_TABLE audio_HDMI_AC3_to_SPDIFPCM = {"HDMI_INPUT", "ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "STC", "ADC_SPK", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "HDMI_INPUT", "ADC_SPDIF", "OUTPUT_SPDIF", ":", "ADC_SPDIF", "OUTPUT_ARC", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_HDMI_AC3_to_SPDIFPCM_list = {"ADC_SPK", "ADC_SPDIF", "STC", "MIXER", "ADV", "none", "EQUALIZER", "AUDIO_PLAYBACK_HOST", "end"};
AAL_PATH_TABLE audio_HDMI_AC3_to_SPDIFAC3 = {"HDMI_INPUT", "ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "STC", "ADC_SPK", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "ADC_SPDIF", "OUTPUT_SPDIF", ":", "ADC_SPDIF", "OUTPUT_ARC", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_HDMI_AC3_to_SPDIFAC3_list = {"ADC_SPK", "STC", "MIXER", "ADV", "none", "EQUALIZER", "AUDIO_PLAYBACK_HOST", "end"};
AAL_PATH_TABLE audio_analogRF = {"FE", "RF_ADC", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "MIXER", "OUTPUT_SPDIF", ":", "MIXER", "OUTPUT_ARC", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_analogRF_list = {"RF_ADC", "EQUALIZER", "MIXER", "ADV", "none", "AUDIO_PLAYBACK_HOST", "end"};
AAL_PATH_TABLE audio_analogRF_SIF = {"RF_ADC", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "MIXER", "OUTPUT_SPDIF", ":", "MIXER", "OUTPUT_ARC", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_digitalRF_AC3 = {"ADC_SPDIF", "AUDIO_OUTPUT", ":", "ADC_SPK", "AUDIO_OUTPUT", ":", "EQUALIZER", "AUDIO_OUTPUT", "end"};
AAL_PATH_TABLE audio_digitalRF_AC3_list = {"PID_AUDIO", "ADC_SPDIF", "ADC_SPK", "EQUALIZER", "end"};
AAL_PATH_TABLE audio_digitalRF_AC3_pvr = {"TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", ":", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "I2SO0", ":", "SI_APR", "AP1", "AM1", "I2SO1", ":", "STC", "ADC", ":", "STC", "AP_SPDIF", ":", "SI_PVR_AUDIO_SPDIF_PLAY", "AP_SPDIF", "SPDIF", "end"};
AAL_PATH_TABLE audio_digitalRF_AC3_pvr_list = {"AC", "STC", "TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SI_PVR_AUDIO_SPDIF_PLAY", "AP_SPDIF", "SPDIF", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "AP1", "AM1", "end"};
AAL_PATH_TABLE audio_digitalRF_PCM = {"STC", "ADC_SPDIF", "OUTPUT_SPDIF", ":", "ADC_SPDIF", "OUTPUT_ARC", ":", "STC", "ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_digitalRF_PCM_list = {"PID_AUDIO", "ADC_SPDIF", "ADC_SPK", "EQUALIZER", "MIXER", "ADV", "none", "AUDIO_PLAYBACK_HOST", "STC", "end"};
AAL_PATH_TABLE audio_digitalRF_PCM_pvr = {"TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", ":", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "I2SO0", ":", "SI_APR", "AP1", "AM1", "I2SO1", ":", "STC", "ADC", ":", "ADC", "SPDIF", "end"};
AAL_PATH_TABLE audio_digitalRF_PCM_pvr_list = {"AC", "STC", "TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SPDIF", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "AP1", "AM1", "end"};
AAL_PATH_TABLE audio_digitalRF1_AC3 = {"ADC_SPDIF", "AUDIO_OUTPUT", ":", "ADC_SPK", "AUDIO_OUTPUT", ":", "EQUALIZER", "AUDIO_OUTPUT", "end"};
AAL_PATH_TABLE audio_digitalRF1_AC3_list = {"PID_AUDIO1", "ADC_SPDIF", "ADC_SPK", "EQUALIZER", "end"};
AAL_PATH_TABLE audio_digitalRF1_AC3_pvr = {"TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", ":", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "I2SO0", ":", "SI_APR", "AP1", "AM1", "I2SO1", ":", "STC", "ADC", ":", "STC", "AP_SPDIF", ":", "SI_PVR_AUDIO_SPDIF_PLAY", "AP_SPDIF", "SPDIF", "end"};
AAL_PATH_TABLE audio_digitalRF1_AC3_pvr_list = {"AC", "STC", "TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SI_PVR_AUDIO_SPDIF_PLAY", "AP_SPDIF", "SPDIF", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "AP1", "AM1", "end"};
AAL_PATH_TABLE audio_digitalRF1_PCM = {"STC", "ADC_SPDIF", "OUTPUT_SPDIF", ":", "ADC_SPDIF", "OUTPUT_ARC", ":", "STC", "ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_digitalRF1_PCM_list = {"PID_AUDIO1", "ADC_SPDIF", "ADC_SPK", "EQUALIZER", "MIXER", "ADV", "none", "AUDIO_PLAYBACK_HOST", "STC", "end"};
AAL_PATH_TABLE audio_digitalRF1_PCM_pvr = {"TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", ":", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "I2SO0", ":", "SI_APR", "AP1", "AM1", "I2SO1", ":", "STC", "ADC", ":", "ADC", "SPDIF", "end"};
AAL_PATH_TABLE audio_digitalRF1_PCM_pvr_list = {"AC", "STC", "TSPF_PIDAUD", "SI_PVR_AUDIO_RECORD", "SI_PVR_AUDIO_MAIN_PLAY", "ADC", "SPDIF", "SI_APR", "APR", "SI_AP", "AP0", "AM0", "AP1", "AM1", "end"};
AAL_PATH_TABLE audio_ext_AC3 = {"ADC_SPDIF", "OUTPUT_SPDIF", ":", "ADC_SPDIF", "OUTPUT_ARC", ":", "AUDIO_PLAYBACK", "MIXER", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "none", ":", "MIXER", "OUTPUT_LINEOUT", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_ext_AC3_list = {"AUDIO_PLAYBACK", "AUDIO_PLAYBACK_HOST", "MIXER", "ADC_SPDIF", "ADC_SPK", "ADV", "EQUALIZER", "end"};
AAL_PATH_TABLE audio_ext_PCM = {"ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "AUDIO_PLAYBACK", "MIXER", ":", "AUDIO_PLAYBACK_HOST", "MIXER", ":", "MIXER", "OUTPUT_LINEOUT", ":", "MIXER", "OUTPUT_SPDIF", ":", "MIXER", "OUTPUT_ARC", ":", "none", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_ext_PCM_list = {"AUDIO_PLAYBACK", "AUDIO_PLAYBACK_HOST", "MIXER", "ADC_SPK", "EQUALIZER", "ADV", "end"};
AAL_PATH_TABLE audio_null = {"end"};
AAL_PATH_TABLE audio_null_list = {"end"};
AAL_PATH_TABLE audio_mp3 = {"ADC_SPK", "MIXER", "ADV", "OUTPUT_SPEAKERS", ":", "AUDIO_PLAYBACK", "MIXER", ":", "MIXER", "OUTPUT_LINEOUT", ":", "ADC_SPK", "OUTPUT_SPDIF", ":", "ADC_SPK", "OUTPUT_ARC", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_mp3_list = {"AUDIO_PLAYBACK", "MIXER", "ADC_SPK", "ADV", "EQUALIZER", "end"};
AAL_PATH_TABLE audio_destination = {"end"};
AAL_PATH_TABLE audio_destination_list = {"end"};
AAL_PATH_TABLE audio_analog_pp_lineout = {"AADC", "OUTPUT_SPEAKERS", ":", "AADC", "OUTPUT_LINEOUT", ":", "AADC", "OUTPUT_SPDIF", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_HDMI_PCM_pp_lineout = {"HDMI_INPUT", "ADC_SPK", "OUTPUT_SPEAKERS", ":", "STC", "ADC_SPK", ":", "ADC_SPK", "OUTPUT_LINEOUT", ":", "EQUALIZER", "OUTPUT_SPEAKERS", ":", "ADC_SPK", "OUTPUT_SPDIF", "end"};
AAL_PATH_TABLE audio_HDMI_AC3_to_SPDIFPCM_pp_lineout = {"HDMI_INPUT", "ADC_SPK", "OUTPUT_SPEAKERS", ":", "STC", "ADC_SPK", ":", "ADC_SPK", "OUTPUT_LINEOUT", ":", "EQUALIZER", "OUTPUT_SPEAKERS", ":", "HDMI_INPUT", "ADC_SPDIF", "OUTPUT_SPDIF", "end"};
AAL_PATH_TABLE audio_HDMI_AC3_to_SPDIFAC3_pp_lineout = {"HDMI_INPUT", "ADC_SPK", "OUTPUT_SPEAKERS", ":", "STC", "ADC_SPK", ":", "ADC_SPK", "OUTPUT_LINEOUT", ":", "EQUALIZER", "OUTPUT_SPEAKERS", ":", "ADC_SPDIF", "OUTPUT_SPDIF", "end"};
AAL_PATH_TABLE audio_analogRF_pp_lineout = {"FE", "RF_ADC", "OUTPUT_SPEAKERS", ":", "RF_ADC", "OUTPUT_LINEOUT", ":", "RF_ADC", "OUTPUT_SPDIF", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_analogRF_SIF_pp_lineout = {"RF_ADC", "OUTPUT_SPEAKERS", ":", "RF_ADC", "OUTPUT_LINEOUT", ":", "RF_ADC", "OUTPUT_SPDIF", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};
AAL_PATH_TABLE audio_digitalRF_PCM_pp_lineout = {"STC", "ADC_SPDIF", "OUTPUT_SPDIF", ":", "STC", "ADC_SPK", "OUTPUT_SPEAKERS", ":", "ADC_SPK", "OUTPUT_LINEOUT", ":", "EQUALIZER", "OUTPUT_SPEAKERS", "end"};

AAL_CONTEXT_DATA aal_context_data = {"mpeg2.mce", 0, 1000};
AAL_CONTEXT_DATA* aal_context = &aal_context_data;

} // extern "C"
